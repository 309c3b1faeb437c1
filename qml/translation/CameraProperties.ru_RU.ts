<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CameraProperties</name>
    <message>
      <source>Read camera settings</source>
      <translation>Прочитать настройки камеры</translation>
    </message>
    <message>
      <source>Auto Focus</source>
      <translation>Автофокус</translation>
    </message>
    <message>
      <source>ON</source>
      <translation>ВКЛ</translation>
    </message>
    <message>
      <source>OFF</source>
      <translation>ВЫКЛ</translation>
    </message>
    <message>
      <source>Camera Controls</source>
      <translation>Управление камерой</translation>
    </message>
    <message>
      <source>Focus</source>
      <translation>Фокус</translation>
    </message>
    <message>
      <source>Zoom</source>
      <translation>Зум</translation>
    </message>
    <message>
      <source>Brightness</source>
      <translation>Яркость</translation>
    </message>
    <message>
      <source>Contrast</source>
      <translation>Контраст</translation>
    </message>
    <message>
      <source>Saturation</source>
      <translation>Насыщенность</translation>
    </message>
    <message>
      <source>Gain</source>
      <translation>Усиление</translation>
    </message>
    <message>
      <source>Sharpness</source>
      <translation>Резкость</translation>
    </message>
  </context>
</TS>
