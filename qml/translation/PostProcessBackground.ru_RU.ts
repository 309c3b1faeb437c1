<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>PostProcessBackground</name>
    <message>
      <source>Background</source>
      <translation>Фон</translation>
    </message>
    <message>
      <source>Remove background</source>
      <translation>Убрать фон</translation>
    </message>
    <message>
      <source>Choose file</source>
      <translation>Выбрать файл</translation>
    </message>
    <message>
      <source>Show file location</source>
      <translation>Показать расположение файла</translation>
    </message>
    <message>
      <source>Scale</source>
      <translation>Масштаб</translation>
    </message>
    <message>
      <source>Background ON</source>
      <translation>Фон включён</translation>
    </message>
    <message>
      <source>Background OFF</source>
      <translation>Фон выключен</translation>
    </message>
  </context>
</TS>
