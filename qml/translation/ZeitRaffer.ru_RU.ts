<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ZeitRaffer</name>
    <message>
      <source>Min</source>
      <translation>Мин</translation>
    </message>
    <message>
      <source>Hour</source>
      <translation>Час</translation>
    </message>
    <message>
      <source>Day</source>
      <translation>День</translation>
    </message>
    <message>
      <source>Time-lapse photography tool stopped</source>
      <translation>Цейтраферная съёмка остановлена</translation>
    </message>
    <message>
      <source>Times per</source>
      <translation>раз в</translation>
    </message>
    <message>
      <source>Stop</source>
      <translation>Стоп</translation>
    </message>
    <message>
      <source>Start</source>
      <translation>Старт</translation>
    </message>
  </context>
</TS>
