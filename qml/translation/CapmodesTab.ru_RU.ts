<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CapmodesTab</name>
    <message>
      <source>replace %1 existing frame(s)</source>
      <translation>заменить существующие кадры: %1</translation>
    </message>
    <message>
      <source>add %1 new frame(s)</source>
      <translation>добавить новые кадры: %1</translation>
    </message>
    <message>
      <source>Add</source>
      <translation>Добавить</translation>
    </message>
    <message>
      <source>Replace</source>
      <translation>Заменить</translation>
    </message>
    <message>
      <source>Capture</source>
      <translation>Снять</translation>
    </message>
    <message>
      <source>Capture frame</source>
      <translation>Снять кадр</translation>
    </message>
    <message>
      <source>Each time you press Capture button, Zorvane will:</source>
      <translation>При каждом нажатии кнопки «Снять» Zorvane будет:</translation>
    </message>
    <message>
      <source>The amount of shots taken since the opening of the project</source>
      <translation>Число снимков, сделанных с момента открытия проекта</translation>
    </message>
  </context>
</TS>
