-- The sprite benchmark on LOVE: the same sprites, motion and random source as bench/bunny_motion.h,
-- drawn with one love.graphics.draw per sprite (LOVE batches them itself).
-- Arguments: SPRITES FRAMES WARMUP TEXTURE RESULT_FILE
local args = arg or {}
local first = 1
while args[first] ~= nil and not tonumber(args[first]) do first = first + 1 end
local sprites = tonumber(args[first]) or 1000
local frames = tonumber(args[first + 1]) or 300
local warmup = tonumber(args[first + 2]) or 30
local texture_path = args[first + 3]
local result_path = args[first + 4]

local WIDTH, HEIGHT, SIZE = 1024, 768, 32
local state = 1
local function random()
  state = (state * 16807) % 2147483647
  return state / 2147483647
end

local bunnies = {}
local image
local frame = 0
local started

function love.load()
  local file = io.open(texture_path, "rb")
  local data = file:read("*a")
  file:close()
  image = love.graphics.newImage(love.filesystem.newFileData(data, "sprite.png"))
  image:setFilter("linear", "linear")
  for i = 1, sprites do
    local b = {}
    b.x = random() * (WIDTH - SIZE)
    b.y = random() * (HEIGHT / 2)
    b.vx = random() * 10 - 5
    b.vy = random() * 10 - 5
    bunnies[i] = b
  end
end

local function step()
  local max_x, max_y = WIDTH - SIZE, HEIGHT - SIZE
  for i = 1, #bunnies do
    local b = bunnies[i]
    b.x = b.x + b.vx
    b.y = b.y + b.vy
    b.vy = b.vy + 0.5
    if b.x > max_x then
      b.vx = -b.vx
      b.x = max_x
    elseif b.x < 0 then
      b.vx = -b.vx
      b.x = 0
    end
    if b.y > max_y then
      b.vy = b.vy * -0.85
      b.y = max_y
      if random() > 0.5 then b.vy = b.vy - random() * 6 end
    elseif b.y < 0 then
      b.vy = 0
      b.y = 0
    end
  end
end

function love.update()
  step()
end

-- LOVE's default loop sleeps a millisecond after every frame; the other peers do not, so this
-- loop is the default one without that pause.
function love.run()
  love.load(love.arg and love.arg.parseGameArguments and love.arg.parseGameArguments(arg) or arg)
  love.timer.step()
  return function()
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return 0 end
    end
    love.timer.step()
    love.update()
    love.graphics.origin()
    love.graphics.clear(0, 0, 0, 1)
    love.draw()
    love.graphics.present()
  end
end

function love.draw()
  for i = 1, #bunnies do
    local b = bunnies[i]
    love.graphics.draw(image, b.x, b.y)
  end
  frame = frame + 1
  if frame == warmup then started = love.timer.getTime() end
  if frame == warmup + frames then
    local seconds = love.timer.getTime() - started
    local out = io.open(result_path, "w")
    out:write(string.format(
      '{"peer":"love","sprites":%d,"frames":%d,"ms_per_frame":%.4f,"renderer":"%s"}\n',
      sprites, frames, 1000 * seconds / frames, love.graphics.getRendererInfo()))
    out:close()
    love.event.quit()
  end
end
