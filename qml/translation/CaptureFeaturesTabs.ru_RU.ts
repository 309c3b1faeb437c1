<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CaptureFeaturesTabs</name>
    <message>
      <source>Flip-Flop</source>
      <translation>Флип-флоп</translation>
    </message>
    <message>
      <source>Onionskin</source>
      <translation>Калька</translation>
    </message>
    <message>
      <source>Blend</source>
      <translation>Наложение</translation>
    </message>
    <message>
      <source>Disable Blending</source>
      <translation>Отключить наложение</translation>
    </message>
  </context>
</TS>
