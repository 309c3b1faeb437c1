<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>TimelineFrame</name>
    <message>
      <source>Captured image is missing </source>
      <translation>Снятое изображение отсутствует </translation>
    </message>
    <message>
      <source>Reference image is missing</source>
      <translation>Референсное изображение отсутствует</translation>
    </message>
  </context>
</TS>
