<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>FlipFlop</name>
    <message>
      <source>Off</source>
      <translation>Выкл.</translation>
    </message>
    <message>
      <source>Flash</source>
      <translation>Вспышка</translation>
    </message>
    <message>
      <source>Fade</source>
      <translation>Затухание</translation>
    </message>
    <message>
      <source>sec.</source>
      <translation>сек.</translation>
    </message>
  </context>
</TS>
