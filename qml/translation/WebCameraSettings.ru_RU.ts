<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>WebCameraSettings</name>
    <message>
      <source>Camera Settings</source>
      <translation>Настройки камеры</translation>
    </message>
  </context>
</TS>
