<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>RamBox</name>
    <message>
      <source>Frame size %1x%2 is larger than the current camera resolution</source>
      <translation>Размер кадра %1x%2 больше текущего разрешения камеры</translation>
    </message>
  </context>
</TS>
