<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ChangesWillTakeEffect</name>
    <message>
      <source>Program restart required</source>
      <translation>Требуется перезапуск программы</translation>
    </message>
  </context>
</TS>
