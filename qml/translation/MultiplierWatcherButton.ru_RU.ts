<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>MultiplierWatcherButton</name>
    <message>
      <source>Invalid size. Size must be a multiple of 8. Click this button to fix it</source>
      <translation>Недопустимый размер. Размер должен быть кратен 8. Нажмите эту кнопку, чтобы исправить</translation>
    </message>
    <message>
      <source>Frame size is OK</source>
      <translation>Размер кадра в порядке</translation>
    </message>
  </context>
</TS>
