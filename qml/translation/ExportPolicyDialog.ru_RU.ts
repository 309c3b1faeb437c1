<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ExportPolicyDialog</name>
    <message>
      <source>%1Export Policy</source>
      <translation>Политика экспорта %1</translation>
    </message>
    <message>
      <source>Crop to %1x%2</source>
      <translation>Обрезать до %1x%2</translation>
    </message>
    <message>
      <source>Crop image to %1x%2 px</source>
      <translation>Обрезать изображение до %1x%2 пикс.</translation>
    </message>
    <message>
      <source>Crop to %1x%2, scale to</source>
      <translation>Обрезать до %1x%2 и масштабировать до</translation>
    </message>
    <message>
      <source>Crop image to %1 x %2 px then scale to %3 x %4 px</source>
      <translation>Обрезать изображение до %1 x %2 пикс., затем масштабировать до %3 x %4 пикс.</translation>
    </message>
    <message>
      <source>Fit by Width (%1px)</source>
      <translation>По ширине (%1 пикс.)</translation>
    </message>
    <message>
      <source>Scale image proportionally to fit frame width (%1 px)</source>
      <translation>Пропорционально масштабировать изображение по ширине кадра (%1 пикс.)</translation>
    </message>
    <message>
      <source>Fit by Height (%1px)</source>
      <translation>По высоте (%1 пикс.)</translation>
    </message>
    <message>
      <source>Scale image proportionally to fit frame height (%1 px)</source>
      <translation>Пропорционально масштабировать изображение по высоте кадра (%1 пикс.)</translation>
    </message>
  </context>
</TS>
