<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CommonCameraControlsPane</name>
    <message>
      <source>Camera</source>
      <translation>Камера</translation>
    </message>
    <message>
      <source>Layers</source>
      <translation>Слои</translation>
    </message>
    <message>
      <source>Layers settings</source>
      <translation>Настройки слоёв</translation>
    </message>
    <message>
      <source>Histogram</source>
      <translation>Гистограмма</translation>
    </message>
  </context>
</TS>
