<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>FiltersControls</name>
    <message>
      <source>Filters On</source>
      <translation>Фильтры вкл.</translation>
    </message>
    <message>
      <source>Filters Off</source>
      <translation>Фильтры выкл.</translation>
    </message>
    <message>
      <source>Filters preview</source>
      <translation>Предпросмотр фильтров</translation>
    </message>
  </context>
</TS>
