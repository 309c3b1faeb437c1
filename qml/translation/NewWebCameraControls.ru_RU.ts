<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>NewWebCameraControls</name>
    <message>
      <source>Resolution</source>
      <translation>Разрешение</translation>
    </message>
    <message>
      <source>Rotate 180</source>
      <translation>Поворот 180</translation>
    </message>
    <message>
      <source>B/W</source>
      <translation>Ч/Б</translation>
    </message>
    <message>
      <source>Anti-Alias</source>
      <translation>Сглаживание</translation>
    </message>
    <message>
      <source>Anti-aliasing mode</source>
      <translation>Режим сглаживания</translation>
    </message>
    <message>
      <source>Save Cropped</source>
      <translation>Сохранять обрезанным</translation>
    </message>
    <message>
      <source>Crop captured image to specified frame size</source>
      <translation>Обрезать снятое изображение до заданного размера кадра</translation>
    </message>
  </context>
</TS>
