<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>AreaSelector</name>
    <message>
      <source>Copy %1 frame(s)</source>
      <translation>Копировать кадров: %1</translation>
    </message>
    <message>
      <source>Move %1 frame(s)</source>
      <translation>Переместить кадров: %1</translation>
    </message>
  </context>
</TS>
