<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>SequenceExportBox</name>
    <message>
      <source>Export Sequence</source>
      <translation>Экспорт секвенции</translation>
    </message>
    <message>
      <source>Select output folder</source>
      <translation>Выбрать папку вывода</translation>
    </message>
    <message>
      <source>Show output folder</source>
      <translation>Показать папку вывода</translation>
    </message>
    <message>
      <source>Exporting...</source>
      <translation>Экспорт...</translation>
    </message>
    <message>
      <source>Start Export</source>
      <translation>Начать экспорт</translation>
    </message>
  </context>
</TS>
