<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>PreviewWindow_old</name>
    <message>
      <source>Captured</source>
      <translation>Снятый</translation>
    </message>
    <message>
      <source>Reference</source>
      <translation>Референс</translation>
    </message>
    <message>
      <source>Opacity</source>
      <translation>Непрозрачность</translation>
    </message>
    <message>
      <source>Scale</source>
      <translation>Масштаб</translation>
    </message>
    <message>
      <source>Center image</source>
      <translation>По центру</translation>
    </message>
    <message>
      <source>Open reference image with %1</source>
      <translation>Открыть референсный кадр в программе %1</translation>
    </message>
  </context>
</TS>
