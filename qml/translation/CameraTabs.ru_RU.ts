<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CameraTabs</name>
    <message>
      <source>Capture mode</source>
      <translation>Режим съёмки</translation>
    </message>
    <message>
      <source>Prefix</source>
      <translation>Префикс</translation>
    </message>
    <message>
      <source>Auto Capture</source>
      <translation>Автосъёмка</translation>
    </message>
  </context>
</TS>
