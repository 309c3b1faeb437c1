<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>BlendModesBox</name>
    <message>
      <source>Blend Mode: %1</source>
      <translation>Режим наложения: %1</translation>
    </message>
  </context>
</TS>
