<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>MainViewTabs</name>
    <message>
      <source>Flip-Flop OFF</source>
      <translation>Флип-флоп выключен</translation>
    </message>
    <message>
      <source>Onion-skin OFF</source>
      <translation>Калька выключена</translation>
    </message>
    <message>
      <source>Captured</source>
      <translation>Снятый</translation>
    </message>
    <message>
      <source>Image size</source>
      <translation>Размер изображения</translation>
    </message>
    <message>
      <source>Captured layer | Cache: %1%</source>
      <translation>Слой снятого кадра | Кэш: %1%</translation>
    </message>
    <message>
      <source>Reference</source>
      <translation>Референс</translation>
    </message>
    <message>
      <source>Reference layer | Cache: %1%</source>
      <translation>Слой референса | Кэш: %1%</translation>
    </message>
    <message>
      <source>Live View</source>
      <translation>Камера</translation>
    </message>
    <message>
      <source>Camera resolution</source>
      <translation>Разрешение камеры</translation>
    </message>
    <message>
      <source>Displayed size</source>
      <translation>Размер на экране</translation>
    </message>
    <message>
      <source>Live View layer</source>
      <translation>Слой живого изображения</translation>
    </message>
  </context>
</TS>
