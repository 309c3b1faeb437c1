<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>WebCameraConnectBox</name>
    <message>
      <source>FireWire Device</source>
      <translation>Устройство FireWire</translation>
    </message>
    <message>
      <source>Device #%1</source>
      <translation>Устройство №%1</translation>
    </message>
    <message>
      <source>Connect</source>
      <translation>Подключить</translation>
    </message>
    <message>
      <source>Disconnect</source>
      <translation>Отключить</translation>
    </message>
    <message>
      <source>Connect device</source>
      <translation>Подключить устройство</translation>
    </message>
    <message>
      <source>Disconnect device</source>
      <translation>Отключить устройство</translation>
    </message>
    <message>
      <source>Update list</source>
      <translation>Обновить список</translation>
    </message>
    <message>
      <source>Available devices list</source>
      <translation>Список доступных устройств</translation>
    </message>
  </context>
</TS>
