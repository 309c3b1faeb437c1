<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ConnectionsBox</name>
    <message>
      <source>Camera is not connected. Click 'Connect' to enable </source>
      <translation>Камера не подключена. Нажмите «Подключить», чтобы включить </translation>
    </message>
    <message>
      <source>Click the Timing tab to enable ram-preview, export images or video</source>
      <translation>Откройте вкладку «Тайминг», чтобы включить просмотр из памяти, экспорт изображений или видео</translation>
    </message>
  </context>
</TS>
