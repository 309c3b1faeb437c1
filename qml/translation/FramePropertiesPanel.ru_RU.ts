<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>FramePropertiesPanel</name>
    <message>
      <source>No image</source>
      <translation>Нет изображения</translation>
    </message>
    <message>
      <source>Update frame info</source>
      <translation>Обновить сведения о кадре</translation>
    </message>
    <message>
      <source>Frame Info</source>
      <translation>Сведения о кадре</translation>
    </message>
    <message>
      <source>Loading...</source>
      <translation>Загрузка...</translation>
    </message>
    <message>
      <source>Captured</source>
      <translation>Снятый</translation>
    </message>
    <message>
      <source>Reference</source>
      <translation>Референс</translation>
    </message>
    <message>
      <source>TIFF</source>
      <translation>TIFF</translation>
    </message>
    <message>
      <source>Browse for TIFF copy of this file</source>
      <translation>Показать TIFF-копию этого файла</translation>
    </message>
    <message>
      <source>RAW</source>
      <translation>RAW</translation>
    </message>
    <message>
      <source>Browse for RAW copy of this file</source>
      <translation>Показать RAW-копию этого файла</translation>
    </message>
    <message>
      <source>No data</source>
      <translation>Нет данных</translation>
    </message>
  </context>
</TS>
