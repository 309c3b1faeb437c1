<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>RangeWarnerButton</name>
    <message>
      <source>Range is OK</source>
      <translation>Диапазон в порядке</translation>
    </message>
    <message>
      <source>Specified range is too narrow. Increase it with range selection tool or click this button</source>
      <translation>Заданный диапазон слишком узок. Расширьте его инструментом выбора диапазона или нажмите эту кнопку</translation>
    </message>
  </context>
</TS>
