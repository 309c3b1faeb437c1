<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>AppWindow</name>
    <message>
      <source>Fullscreen</source>
      <translation>Во весь экран</translation>
    </message>
  </context>
</TS>
