<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CaptureControlsPane</name>
    <message>
      <source>Capture Features</source>
      <translation>Функции съёмки</translation>
    </message>
  </context>
</TS>
