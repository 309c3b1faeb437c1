<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>FrameMetaDataDisplay</name>
    <message>
      <source>Frame meta data</source>
      <translation>Метаданные кадра</translation>
    </message>
    <message>
      <source>Frame meta data obtained at the time of shooting</source>
      <translation>Метаданные кадра, записанные при съёмке</translation>
    </message>
  </context>
</TS>
