<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>DeviceSelectionDialog</name>
    <message>
      <source>Device #%1</source>
      <translation>Устройство №%1</translation>
    </message>
    <message>
      <source>Available %1</source>
      <translation>Доступные %1</translation>
    </message>
    <message>
      <source>Web Cameras and USB Video Capture Devices</source>
      <translation>веб-камеры и USB-устройства видеозахвата</translation>
    </message>
    <message>
      <source>No Devices</source>
      <translation>Нет устройств</translation>
    </message>
    <message>
      <source>Device index</source>
      <translation>Номер устройства</translation>
    </message>
    <message>
      <source>Try to set device index manually</source>
      <translation>Попробовать задать номер устройства вручную</translation>
    </message>
  </context>
</TS>
