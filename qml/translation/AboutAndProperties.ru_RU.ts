<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>AboutAndProperties</name>
    <message>
      <source>Project Browser</source>
      <translation>Обзор проекта</translation>
    </message>
    <message>
      <source>Properties and settings</source>
      <translation>Свойства и настройки</translation>
    </message>
  </context>
</TS>
