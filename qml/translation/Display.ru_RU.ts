<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>Display</name>
    <message>
      <source>Camera FPS (frames per second)</source>
      <translation>Частота кадров камеры (кадров в секунду)</translation>
    </message>
    <message>
      <source>Send Main View to second monitor</source>
      <translation>Показать главный вид на втором мониторе</translation>
    </message>
    <message>
      <source>Live View Scopes</source>
      <translation>Индикаторы живого изображения</translation>
    </message>
    <message>
      <source>Battery level: %1%</source>
      <translation>Заряд батареи: %1%</translation>
    </message>
    <message>
      <source>Battery level</source>
      <translation>Заряд батареи</translation>
    </message>
    <message>
      <source>Zoom area frame</source>
      <translation>Рамка области увеличения</translation>
    </message>
    <message>
      <source>Fit</source>
      <translation>Вписать</translation>
    </message>
    <message>
      <source>Eyedropper</source>
      <translation>Пипетка</translation>
    </message>
    <message>
      <source>Black and white</source>
      <translation>Чёрно-белое</translation>
    </message>
    <message>
      <source>Anti-aliasing for cached images. Disable for better performance</source>
      <translation>Сглаживание кэшированных изображений. Отключите для большей скорости</translation>
    </message>
    <message>
      <source>Clear cache</source>
      <translation>Очистить кэш</translation>
    </message>
    <message>
      <source>Paths</source>
      <translation>Пути</translation>
    </message>
    <message>
      <source>Rotate 180</source>
      <translation>Повернуть на 180</translation>
    </message>
    <message>
      <source>Crop captured image to specified frame size</source>
      <translation>Обрезать снятое изображение до заданного размера кадра</translation>
    </message>
  </context>
</TS>
