<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ExportPolicyDialog_Sequence</name>
    <message>
      <source>Sequence</source>
      <translation>последовательности</translation>
    </message>
  </context>
</TS>
