<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ExposureControl</name>
    <message>
      <source>Exposure Control</source>
      <translation>Управление экспозицией</translation>
    </message>
    <message>
      <source>Applicable to RAW frames only</source>
      <translation>Только для кадров RAW</translation>
    </message>
    <message>
      <source>Save</source>
      <translation>Сохранить</translation>
    </message>
    <message>
      <source>Apply when capturing or import RAW</source>
      <translation>Применять при съёмке и импорте RAW</translation>
    </message>
    <message>
      <source>Apply to Current Frame</source>
      <translation>Применить к текущему кадру</translation>
    </message>
    <message>
      <source>Apply exposure settings to the current frame only (#%1)</source>
      <translation>Применить настройки экспозиции только к текущему кадру (№%1)</translation>
    </message>
    <message>
      <source>Apply to All</source>
      <translation>Применить ко всем</translation>
    </message>
    <message>
      <source>Apply  exposure settings to all frames (%1)</source>
      <translation>Применить настройки экспозиции ко всем кадрам (%1)</translation>
    </message>
  </context>
</TS>
