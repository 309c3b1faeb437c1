<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>WaveFormBox</name>
    <message>
      <source>Composite</source>
      <translation>Композитный</translation>
    </message>
    <message>
      <source>Luminance</source>
      <translation>Яркость</translation>
    </message>
    <message>
      <source>Intensity</source>
      <translation>Интенсивность</translation>
    </message>
  </context>
</TS>
