<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>QRamPreview</name>
    <message>
      <source>Anti-aliasing for cached images. Disable for better performance</source>
      <translation>Сглаживание кэшированных изображений. Отключите для лучшей производительности</translation>
    </message>
    <message>
      <source>Cache</source>
      <translation>Кэш</translation>
    </message>
    <message>
      <source>Clear cache</source>
      <translation>Очистить кэш</translation>
    </message>
    <message>
      <source>Display Area</source>
      <translation>Область показа</translation>
    </message>
    <message>
      <source>Drag to resize RAM Preview area</source>
      <translation>Потяните, чтобы изменить размер области RAM-просмотра</translation>
    </message>
    <message>
      <source>Eyedropper</source>
      <translation>Пипетка</translation>
    </message>
    <message>
      <source>Processing...</source>
      <translation>Обработка...</translation>
    </message>
    <message>
      <source>Reload image</source>
      <translation>Перезагрузить изображение</translation>
    </message>
    <message>
      <source>Show Captured frames in Ram-preview</source>
      <translation>Показывать снятые кадры в RAM-просмотре</translation>
    </message>
    <message>
      <source>Show Reference frames in Ram-preview</source>
      <translation>Показывать референсные кадры в RAM-просмотре</translation>
    </message>
  </context>
</TS>
