<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>TimelineSettingsColumn</name>
    <message>
      <source>Show both Captured and Reference frames</source>
      <translation>Показывать снятые и референсные кадры</translation>
    </message>
    <message>
      <source>Show Captured fames only</source>
      <translation>Показывать только снятые кадры</translation>
    </message>
    <message>
      <source>Update static frames indication</source>
      <translation>Обновить отметки одинаковых кадров</translation>
    </message>
  </context>
</TS>
