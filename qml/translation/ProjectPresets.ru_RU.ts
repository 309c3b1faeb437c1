<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ProjectPresets</name>
    <message>
      <source>Project Presets</source>
      <translation>Предустановки проекта</translation>
    </message>
    <message>
      <source>Aspect ratio</source>
      <translation>Соотношение сторон</translation>
    </message>
    <message>
      <source>Frame size: width %1, height %2</source>
      <translation>Размер кадра: ширина %1, высота %2</translation>
    </message>
    <message>
      <source>FPS</source>
      <translation>к/с</translation>
    </message>
    <message>
      <source>%1 frames per second</source>
      <translation>%1 кадров в секунду</translation>
    </message>
  </context>
</TS>
