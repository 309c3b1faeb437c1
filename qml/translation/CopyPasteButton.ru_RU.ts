<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CopyPasteButton</name>
    <message>
      <source>Paste %1 Frames Here</source>
      <translation>Вставить сюда кадры: %1</translation>
    </message>
    <message>
      <source>Paste After Current Frame</source>
      <translation>Вставить после текущего кадра</translation>
    </message>
    <message>
      <source>Paste 1 Frame Here</source>
      <translation>Вставить сюда 1 кадр</translation>
    </message>
    <message>
      <source>Cut %1 Selected Frames</source>
      <translation>Вырезать выделенные кадры: %1</translation>
    </message>
    <message>
      <source>Cut Current Frame</source>
      <translation>Вырезать текущий кадр</translation>
    </message>
    <message>
      <source>Copy %1 Selected Frames</source>
      <translation>Копировать выделенные кадры: %1</translation>
    </message>
    <message>
      <source>Copy Current Frame</source>
      <translation>Копировать текущий кадр</translation>
    </message>
  </context>
</TS>
