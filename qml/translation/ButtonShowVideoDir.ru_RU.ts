<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ButtonShowVideoDir</name>
    <message>
      <source>Show video folder</source>
      <translation>Показать папку видео</translation>
    </message>
  </context>
</TS>
