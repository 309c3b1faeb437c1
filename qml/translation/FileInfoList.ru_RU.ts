<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>FileInfoList</name>
    <message>
      <source>Kb</source>
      <translation>КБ</translation>
    </message>
    <message>
      <source>Mb</source>
      <translation>МБ</translation>
    </message>
  </context>
</TS>
