<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>Scrollbar</name>
    <message>
      <source>Click to scroll here</source>
      <translation>Щёлкните, чтобы прокрутить сюда</translation>
    </message>
  </context>
</TS>
