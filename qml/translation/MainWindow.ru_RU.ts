<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>MainWindow</name>
    <message>
      <source>DSLR</source>
      <translation>Зеркальная камера</translation>
    </message>
    <message>
      <source>Webcam</source>
      <translation>Веб-камера</translation>
    </message>
    <message>
      <source>Video Capture Device</source>
      <translation>Устройство видеозахвата</translation>
    </message>
  </context>
</TS>
