-- The sprite benchmark's window: 1024 x 768, vsync off, only the modules the benchmark uses.
function love.conf(t)
  t.window.title = "sprite benchmark"
  t.window.width = 1024
  t.window.height = 768
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
