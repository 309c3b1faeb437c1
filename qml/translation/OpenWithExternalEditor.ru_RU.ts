<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>OpenWithExternalEditor</name>
    <message>
      <source>Open With External Editor</source>
      <translation>Открыть во внешнем редакторе</translation>
    </message>
    <message>
      <source>Open captured image with %1</source>
      <translation>Открыть снятый кадр в программе %1</translation>
    </message>
  </context>
</TS>
