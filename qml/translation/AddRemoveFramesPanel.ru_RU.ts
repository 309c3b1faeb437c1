<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>AddRemoveFramesPanel</name>
    <message>
      <source>Captured:</source>
      <translation>Снятые:</translation>
    </message>
    <message>
      <source>Frames</source>
      <translation>Кадры</translation>
    </message>
    <message>
      <source>Import one or more frames</source>
      <translation>Импортировать один или несколько кадров</translation>
    </message>
    <message>
      <source>Sequence</source>
      <translation>Последовательность</translation>
    </message>
    <message>
      <source>Import frames using single file name as a mask</source>
      <translation>Импортировать кадры по имени одного файла как маске</translation>
    </message>
    <message>
      <source>Video</source>
      <translation>Видео</translation>
    </message>
    <message>
      <source>Extract video frames</source>
      <translation>Извлечь кадры из видео</translation>
    </message>
    <message>
      <source>Reference:</source>
      <translation>Референс:</translation>
    </message>
    <message>
      <source>Project</source>
      <translation>Проект</translation>
    </message>
    <message>
      <source>Import frames from another project</source>
      <translation>Импортировать кадры из другого проекта</translation>
    </message>
    <message>
      <source>Empty Frame</source>
      <translation>Пустой кадр</translation>
    </message>
  </context>
</TS>
