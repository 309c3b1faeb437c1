<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>Timeline</name>
    <message>
      <source>No Frames</source>
      <translation>Нет кадров</translation>
    </message>
    <message>
      <source>No project. Create or load project to capture, add, remove or modify frames</source>
      <translation>Нет проекта. Создайте или откройте проект, чтобы снимать, добавлять, удалять или изменять кадры</translation>
    </message>
    <message>
      <source>New project</source>
      <translation>Новый проект</translation>
    </message>
    <message>
      <source>Open project</source>
      <translation>Открыть проект</translation>
    </message>
    <message>
      <source>Click here or press Esc to cancel selection</source>
      <translation>Щёлкните здесь или нажмите Esc, чтобы снять выделение</translation>
    </message>
  </context>
</TS>
