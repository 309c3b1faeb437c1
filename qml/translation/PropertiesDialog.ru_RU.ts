<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
  <context>
    <name>PropertiesDialog</name>
    <message>
      <source>Application Settings</source>
      <translation>Настройки программы</translation>
    </message>
    <message>
      <source>About Zorvane</source>
      <translation>О программе Zorvane</translation>
    </message>
    <message>
      <source>Software Licenses</source>
      <translation>Лицензии</translation>
    </message>
    <message>
      <source>Web Cameras</source>
      <translation>Веб-камеры</translation>
    </message>
    <message>
      <source>Enable connection to web cameras</source>
      <translation>Подключаться к веб-камерам</translation>
    </message>
    <message>
      <source>Video Capture</source>
      <translation>Видеозахват</translation>
    </message>
    <message>
      <source>Enable connection to video capture devices</source>
      <translation>Подключаться к устройствам видеозахвата</translation>
    </message>
    <message>
      <source>Language</source>
      <translation>Язык</translation>
    </message>
    <message>
      <source>Russian</source>
      <translation>Русский</translation>
    </message>
    <message>
      <source>English</source>
      <translation>Английский</translation>
    </message>
    <message>
      <source>Auto</source>
      <translation>Авто</translation>
    </message>
    <message>
      <source>Clear Settings</source>
      <translation>Сбросить настройки</translation>
    </message>
    <message>
      <source>Warning. Will remove all settings, including recent projects list</source>
      <translation>Внимание. Будут удалены все настройки, включая список последних проектов</translation>
    </message>
    <message>
      <source>Pause live view after</source>
      <translation>Приостанавливать живое видео через</translation>
    </message>
    <message>
      <source>Pause live view after configurable period of inactivity</source>
      <translation>Приостанавливать живое видео после заданного времени бездействия</translation>
    </message>
    <message>
      <source>min.</source>
      <translation>мин.</translation>
    </message>
    <message>
      <source>Auto jump to last frame</source>
      <translation>Переходить к последнему кадру</translation>
    </message>
    <message>
      <source>Automatically jump to the last frame after each shot</source>
      <translation>Автоматически переходить к последнему кадру после каждого снимка</translation>
    </message>
    <message>
      <source>Autosave</source>
      <translation>Автосохранение</translation>
    </message>
    <message>
      <source>Disable autosave</source>
      <translation>Выключить автосохранение</translation>
    </message>
    <message>
      <source>Enable autosave</source>
      <translation>Включить автосохранение</translation>
    </message>
    <message>
      <source>Sounds</source>
      <translation>Звуки</translation>
    </message>
    <message>
      <source>Beep on capture</source>
      <translation>Сигнал при съёмке</translation>
    </message>
    <message>
      <source>Beep when the newly captured frame saved</source>
      <translation>Подавать сигнал, когда снятый кадр сохранён</translation>
    </message>
    <message>
      <source>Tooltips</source>
      <translation>Подсказки</translation>
    </message>
    <message>
      <source>Disable Tooltips</source>
      <translation>Выключить подсказки</translation>
    </message>
    <message>
      <source>Enable Tooltips</source>
      <translation>Включить подсказки</translation>
    </message>
    <message>
      <source>Font Size</source>
      <translation>Размер шрифта</translation>
    </message>
    <message>
      <source>Lightbox Shows</source>
      <translation>Лайтбокс показывает</translation>
    </message>
    <message>
      <source>Reference</source>
      <translation>Референс</translation>
    </message>
    <message>
      <source>Color</source>
      <translation>Цвет</translation>
    </message>
    <message>
      <source>External Editor</source>
      <translation>Внешний редактор</translation>
    </message>
    <message>
      <source>Click to set an external editor</source>
      <translation>Нажмите, чтобы выбрать внешний редактор</translation>
    </message>
    <message>
      <source>Clear</source>
      <translation>Очистить</translation>
    </message>
    <message>
      <source>Set default external editor</source>
      <translation>Выбрать редактор по умолчанию</translation>
    </message>
    <message>
      <source>You can designate an application to be used as an external editor</source>
      <translation>Можно назначить программу, которая будет служить внешним редактором</translation>
    </message>
    <message>
      <source>Save and Close</source>
      <translation>Сохранить и закрыть</translation>
    </message>
  </context>
</TS>
