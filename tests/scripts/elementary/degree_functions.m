% Circular functions of angles in degrees: exact zeros, ones and poles at integer angles with
% their signs, the radian formula's last bit everywhere else, complex and single elements,
% sparse results and messages.
csv('%g', cosd([0 90 180 270 360 -90 -180]), sind([0 90 180 270 -90 -180 -270]))
csv('%g', cosd([450 -270 -360 -540]), sind([360 450]), tand([-270 360]), secd([0 270 -270 450]), cscd([90 -90 360 -360]))
csv('%.17g', cosd(60), sind(30), sind(-0.5), cosd(-0.5), cosd(-90.5) - cosd(90.5), cosd([1e-300 -1e-300]))
csv('%g', 1 ./ sind([-0 -180 1e-17 -1e-17]), 1 ./ cosd([90 -90 270]), 1 ./ tand([-0 180 -180]))
csv('%g', tand([0 90 180 270 -90]), cotd([0 90 180 270 360]), cscd([0 -0 180 -180]), secd([90 -90 180]))
csv('%.17g', tand(45), cotd(45), cscd(30), secd(60), cotd(-0.5), cotd(1e-300), cotd(-1e-300), cotd(-0))
% Negative integer angles of cotd reduce into [0, 360) as tand does.
csv('%g', cotd([-90 -180 -360 -270 -540]), 1 ./ cotd([-90 -270]))
csv('%g', sind([Inf -Inf NaN]), cosd([Inf NaN]), tand(Inf), cotd(-Inf), cscd(NaN), secd(Inf))
% Complex elements: a negligible imaginary part takes the real rule; cscd and secd never do.
show('cosd 90+0i', cosd(complex(90, 0)))
show('cotd 180+0i', cotd(complex(180, 0)))
show('cscd 180+0i', cscd(complex(180, 0)))
show('cscd 0i', cscd(0i))
show('sind 90+1e-20i', sind(90 + 1e-20i))
show('tand 90+1e-20i', tand(90 + 1e-20i))
show('secd 90+0i', secd(complex(90, 0)))
show('cosd 30+1e-17i', cosd(30 + 1e-17i))
show('sind 30+2i', sind(30 + 2i))
show('tand 30+2i', tand(30 + 2i))
show('cotd 30+2i', cotd(30 + 2i))
show('secd 35+1i', secd(35 + 1i))
show('cosd Inf+Inf i', cosd(complex(Inf, Inf)))
show('sind single 90+0i', sind(complex(single(90), 0)))
show('cotd single 1e-10+0i', cotd(complex(single(1e-10), 0)))
% Single elements.
show('sind single', sind(single([90 30 -270])))
show('tand single 90', tand(single(90)))
show('cosd single 90', 1 ./ cosd(single(90)))
show('secd single 90', secd(single([90 60])))
show('cotd single 30', cotd(single(30)))
show('cscd single -0', cscd(single(-0)))
% Sparse: sind and tand keep the pattern, the others store every position.
s = sparse([180 0; 0 90]);
show('sind sparse', sind(s))
show('tand sparse', tand(s))
show('secd sparse', secd(sparse([0 60 0; 0 0 0])))
show('cosd sparse', cosd(sparse([90 0; 0 0])))
show('cotd sparse', cotd(sparse([45 0; 0 0])))
show('cscd sparse complex', cscd(sparse(complex(zeros(2, 2)))))
show('cosd odd multiples of 90', cosd(sparse([90 0 270; 0 -90 0])))
show('sind empty', sind(zeros(0, 3)))
show('cosd empty sparse', cosd(sparse(2, 0)))
% 100 elements run on the calling thread, more on the team: the same bits.
x = [linspace(-400, 400, 5000) -360:10:360];
f = {@sind, @cosd, @tand, @cotd, @cscd, @secd};
same = true;
for k = 1:numel(f)
  a = f{k}(x); b = f{k}(x(1:100)); c = f{k}(complex(x, 0.5)); d = f{k}(complex(x(1:100), 0.5));
  same = same && isequaln(a(1:100), b) && isequaln(c(1:100), d);
end
disp(same)
names = {'sind', 'cosd', 'tand', 'cotd', 'cscd', 'secd'};
args = {int8(1), 'a', true, sparse(true)};
for k = 1:numel(names)
  for j = 1:numel(args)
    try
      feval(names{k}, args{j});
    catch err
      disp(err);
    end
  end
end
try
  sind();
catch err
  disp(err);
end
try
  cosd(1, 2);
catch err
  disp(err);
end
