<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>Onionskin</name>
    <message>
      <source>Off</source>
      <translation>Выкл.</translation>
    </message>
    <message>
      <source>Show current and %1 previous frames</source>
      <translation>Показать текущий кадр и предыдущие: %1</translation>
    </message>
    <message>
      <source>Show current and %1 next frames</source>
      <translation>Показать текущий кадр и следующие: %1</translation>
    </message>
    <message>
      <source>Depth</source>
      <translation>Глубина</translation>
    </message>
    <message>
      <source>Switch the onion skin off to change its depth</source>
      <translation>Выключите кальку, чтобы изменить её глубину</translation>
    </message>
  </context>
</TS>
