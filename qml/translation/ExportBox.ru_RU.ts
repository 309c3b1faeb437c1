<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ExportBox</name>
    <message>
      <source>Export Policy (%1)</source>
      <translation>Политика экспорта (%1)</translation>
    </message>
    <message>
      <source>Timecode</source>
      <translation>Таймкод</translation>
    </message>
    <message>
      <source>Burnt-in timecode</source>
      <translation>Вшитый таймкод</translation>
    </message>
    <message>
      <source>Translit</source>
      <translation>Транслит</translation>
    </message>
    <message>
      <source>Transliterate Cyrillic to Latin file names</source>
      <translation>Транслитерировать кириллицу в именах файлов латиницей</translation>
    </message>
  </context>
</TS>
