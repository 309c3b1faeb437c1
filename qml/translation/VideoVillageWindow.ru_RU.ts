<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>VideoVillageWindow</name>
    <message>
      <source>Rotate 180</source>
      <translation>Повернуть на 180</translation>
    </message>
    <message>
      <source>Fit</source>
      <translation>Вписать</translation>
    </message>
    <message>
      <source>Black and white</source>
      <translation>Чёрно-белое</translation>
    </message>
    <message>
      <source>Flip-flop</source>
      <translation>Флип-флоп</translation>
    </message>
    <message>
      <source>Blend</source>
      <translation>Наложение</translation>
    </message>
    <message>
      <source>Black and white, flip-flop, onion skin and blend off</source>
      <translation>Выключить чёрно-белое, флип-флоп, кальку и наложение</translation>
    </message>
  </context>
</TS>
