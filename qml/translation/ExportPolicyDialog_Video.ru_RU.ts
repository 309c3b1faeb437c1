<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>ExportPolicyDialog_Video</name>
    <message>
      <source>Video</source>
      <translation>видео</translation>
    </message>
  </context>
</TS>
