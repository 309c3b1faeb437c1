<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>Oscilloscope</name>
    <message>
      <source>Live View Scopes</source>
      <translation>Индикаторы живого изображения</translation>
    </message>
  </context>
</TS>
