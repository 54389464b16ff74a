% GSL's call texts and the entries' messages for the Legendre-form integrals and ellipj; a
% failing ellipj or ellipke leaves every output as it was.
fails(@() ellint_F(1,2))
fails(@() ellint_E(pi/2,1))
fails(@() ellint_D(pi/2,1))
fails(@() ellint_F(NaN,0.5))
fails(@() ellint_P(1.5,0,-2))
fails(@() ellint_P([0.5 1.5],0,-2))
fails(@() ellipke(1))
fails(@() ellipke(2))
fails(@() ellipP(1,0.5))
fails(@() ellipP(0.5,-1))
fails(@() ellipj([.5 .5],[.1 2]))
fails(@() ellipj(0.5,-1.5))
fails(@() ellint_F([1 2],[1 2 3]))
fails(@() ellint_P([1 2],[1 2 3],1))
fails(@() ellipP([1 2],[1 2 3]))
fails(@() ellipj([1 2 3],[1 2]))
fails(@() ellint_F(true,1))
fails(@() ellint_P(1,1,1i))
fails(@() ellipke('a'))
fails(@() ellipj(int8(1),0.5))
fails(@() ellint_F(1))
fails(@() ellint_P(1,2))
fails(@() ellipke(1,2))
try, [a,b,c] = ellipke(0.5); catch e, disp(e); end
try, [a,b,c,d] = ellipj(0.5,0.5); catch e, disp(e); end
try, [a,b] = ellint_F(0.5,0.5); catch e, disp(e); end
s = 'kept'; c = 'kept'; d = 'kept';
try, [s,c,d] = ellipj(0.5*ones(1,4),[0.1 0.5 2 0.3]); catch e, disp(e); end; disp([s c d])
K = 'kept'; E = 'kept';
try, [K,E] = ellipke([0.5 1]); catch e, disp(e); end; disp([K E])
% A failure leaves nothing behind for the next call.
try, ellint_P(1.5,0,-2); catch e, disp(e); end; disp(sprintf('%.15g', ellint_P(pi/2,0,3)))
