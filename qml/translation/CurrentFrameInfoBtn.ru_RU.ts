<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>CurrentFrameInfoBtn</name>
    <message>
      <source>Current frame info</source>
      <translation>Сведения о текущем кадре</translation>
    </message>
  </context>
</TS>
