<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>FileInfoItem</name>
    <message>
      <source>Kb</source>
      <translation>КБ</translation>
    </message>
    <message>
      <source>Mb</source>
      <translation>МБ</translation>
    </message>
    <message>
      <source>Browse for file</source>
      <translation>Показать файл в папке</translation>
    </message>
    <message>
      <source>Confirm deletion. Right Click to cancel</source>
      <translation>Подтвердите удаление. Правый щелчок — отмена</translation>
    </message>
    <message>
      <source>Delete file</source>
      <translation>Удалить файл</translation>
    </message>
    <message>
      <source>Frames</source>
      <translation>Кадры</translation>
    </message>
    <message>
      <source>Frame Size</source>
      <translation>Размер кадра</translation>
    </message>
  </context>
</TS>
