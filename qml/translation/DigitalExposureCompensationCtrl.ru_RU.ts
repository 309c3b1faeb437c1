<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>DigitalExposureCompensationCtrl</name>
    <message>
      <source>Preserve Highlights</source>
      <translation>Сохранение светов</translation>
    </message>
    <message>
      <source>Preserve highlights when lighten the image. Min: %1, Max: %2</source>
      <translation>Сохранять света при осветлении изображения. Мин.: %1, макс.: %2</translation>
    </message>
    <message>
      <source>Digital Exposure Compensation</source>
      <translation>Цифровая экспокоррекция</translation>
    </message>
    <message>
      <source>Digital Exposure Compensation. Applies to the captured RAW frame. Min: %1, Max: +%2</source>
      <translation>Цифровая экспокоррекция. Применяется к снятому кадру RAW. Мин.: %1, макс.: +%2</translation>
    </message>
    <message>
      <source>Use Camera WB</source>
      <translation>Баланс белого камеры</translation>
    </message>
    <message>
      <source>Apply camera white balance (WB)</source>
      <translation>Применять баланс белого (ББ) камеры</translation>
    </message>
    <message>
      <source>Crop Image</source>
      <translation>Обрезать изображение</translation>
    </message>
    <message>
      <source>Crop image to L (Large) Image Size (%1 x %2) if actual size of RAW image is bigger</source>
      <translation>Обрезать изображение до размера L (большой) (%1 x %2), если изображение RAW больше</translation>
    </message>
  </context>
</TS>
