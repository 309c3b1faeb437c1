<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ContextMenu</name>
    <message>
      <source>Preview</source>
      <translation>Просмотр</translation>
    </message>
  </context>
</TS>
