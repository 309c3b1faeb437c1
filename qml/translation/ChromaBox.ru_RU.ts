<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ChromaBox</name>
    <message>
      <source>Chromakey Preview</source>
      <translation>Предпросмотр хромакея</translation>
    </message>
    <message>
      <source>Set key color</source>
      <translation>Выбрать цвет ключа</translation>
    </message>
    <message>
      <source>Apply</source>
      <translation>Применить</translation>
    </message>
    <message>
      <source>Apply keying effect</source>
      <translation>Применить кеинг</translation>
    </message>
    <message>
      <source>Remove</source>
      <translation>Убрать</translation>
    </message>
    <message>
      <source>Remove effect</source>
      <translation>Убрать эффект</translation>
    </message>
    <message>
      <source>Similarity</source>
      <translation>Сходство</translation>
    </message>
    <message>
      <source>Blend</source>
      <translation>Смешивание</translation>
    </message>
    <message>
      <source>Key Color</source>
      <translation>Цвет ключа</translation>
    </message>
  </context>
</TS>
