<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>LayersSettings</name>
    <message>
      <source>Show/hide nodes</source>
      <translation>Показать или скрыть узлы</translation>
    </message>
    <message>
      <source>Lock paths</source>
      <translation>Заблокировать пути</translation>
    </message>
    <message>
      <source>Wide sight mark</source>
      <translation>Широкий прицел</translation>
    </message>
    <message>
      <source>Sight</source>
      <translation>Прицел</translation>
    </message>
    <message>
      <source>Safe Areas (TV-safe overlay)</source>
      <translation>Безопасные зоны (ТВ)</translation>
    </message>
    <message>
      <source>Frame border</source>
      <translation>Рамка кадра</translation>
    </message>
    <message>
      <source>Margins</source>
      <translation>Поля</translation>
    </message>
    <message>
      <source>Rule of thirds grid</source>
      <translation>Сетка правила третей</translation>
    </message>
    <message>
      <source>Grid</source>
      <translation>Сетка</translation>
    </message>
    <message>
      <source>Grid step</source>
      <translation>Шаг сетки</translation>
    </message>
    <message>
      <source>Paths</source>
      <translation>Пути</translation>
    </message>
  </context>
</TS>
