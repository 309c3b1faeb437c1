<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>About</name>
    <message>
      <source>This software uses libraries from the Qt project v.%1 released under GNU LGPL version 3</source>
      <translation>Эта программа использует библиотеки проекта Qt версии %1, распространяемые на условиях GNU LGPL версии 3</translation>
    </message>
    <message>
      <source>This software uses libraries from the FFmpeg project v.%1 released under GNU LGPL version 2.1 or later; as built by Debian, under GNU GPL version 2 or later</source>
      <translation>Эта программа использует библиотеки проекта FFmpeg версии %1, распространяемые на условиях GNU LGPL версии 2.1 или более поздней; в сборке Debian — на условиях GNU GPL версии 2 или более поздней</translation>
    </message>
    <message>
      <source>This software uses libraries from the OpenCV project v.%1 released under the Apache License 2.0</source>
      <translation>Эта программа использует библиотеки проекта OpenCV версии %1, распространяемые на условиях Apache License 2.0</translation>
    </message>
    <message>
      <source>This software uses the libwebp library v.%1 released under a BSD license</source>
      <translation>Эта программа использует библиотеку libwebp версии %1, распространяемую на условиях лицензии BSD</translation>
    </message>
    <message>
      <source>This software uses the LibRaw library v.%1 released under GNU LGPL version 2.1 or CDDL version 1.0</source>
      <translation>Эта программа использует библиотеку LibRaw версии %1, распространяемую на условиях GNU LGPL версии 2.1 или CDDL версии 1.0</translation>
    </message>
    <message>
      <source>This software uses icons of the Breeze icon theme released under GNU LGPL version 3 or later</source>
      <translation>Эта программа использует значки темы Breeze, распространяемые на условиях GNU LGPL версии 3 или более поздней</translation>
    </message>
    <message>
      <source>The Qt framework sources</source>
      <translation>Исходный код фреймворка Qt</translation>
    </message>
    <message>
      <source>FFmpeg project sources</source>
      <translation>Исходный код проекта FFmpeg</translation>
    </message>
    <message>
      <source>LibRaw library sources</source>
      <translation>Исходный код библиотеки LibRaw</translation>
    </message>
    <message>
      <source>Breeze icon theme sources</source>
      <translation>Исходный код темы значков Breeze</translation>
    </message>
    <message>
      <source>Norlet Labs LTD</source>
      <translation>Norlet Labs LTD</translation>
    </message>
    <message>
      <source>Build date</source>
      <translation>Дата сборки</translation>
    </message>
    <message>
      <source>Project website. Project news and updates</source>
      <translation>Сайт проекта. Новости и обновления</translation>
    </message>
    <message>
      <source>build instructions:</source>
      <translation>инструкция по сборке:</translation>
    </message>
    <message>
      <source>repository:</source>
      <translation>репозиторий:</translation>
    </message>
    <message>
      <source>stop-motion animation</source>
      <translation>покадровая анимация</translation>
    </message>
  </context>
</TS>
